"""Captions of the program quoted on the pages, letter for letter as the program shows them.

Several of them mix Latin letters that look like Cyrillic ones into Cyrillic words; the escapes
below mark those Latin letters so that nobody "corrects" them."""

ANIMATION = "\u0041нимация"  # Latin A
STOP = "\u0043топ"  # Latin C
NEXT = "\u0043ледующий"  # Latin C
CONTINUE = "Продолжение"
PREVIOUS = "Предыдущий"
W_START = "\u0043т\u0061\u0070т"  # Latin C, a, p
W_STOP = "\u0043т\u006fп"  # Latin C, o
W_EXIT = "\u0042ы\u0078\u006fд"  # Latin B, x, o
W_CAPTION_FUNC = "П\u0065\u0070\u0065даточная функция"  # Latin e, p, e
W_CAPTION_RATIO = "П\u0065\u0070\u0065даточн\u006f\u0065 \u006fтн\u006fш\u0065ни\u0065"
MSG_FOURBAR_SINGULAR = "\u0048\u0065\u006fпределённое положение 3-х ша\u0070ни\u0070ной СГ"
MSG_FOURBAR_SIZES = "Ошибка в размерах 3-х ша\u0070ни\u0070ной СГ"
MSG_SLIDER_JAM = "Заклинивает шатун СГ шатун-ползун"
MSG_SLIDER_ASSEMBLY = "Механизм с СГ шатун-ползун не собирается"
MENU_STRUCT = "\u0043труктурный анализ и синтез"  # Latin C
MENU_STRUCT_ANALYSIS = "\u0043т\u0070уктурный анализ"  # Latin C, p
MENU_DEGREES = "Число степеней свободы"
MENU_GROUPS = "\u0043т\u0070уктурные группы"  # Latin C, p
MENU_METHODS = "Методы решения"
MENU_PLAN_MECH = "План механизма"
MENU_PLAN_V = "План скоростей"
MENU_PLAN_A = "План ускорений при постоянной угловой скорости кривошипа"
MENU_TURN_V = "Проворачивание механизма с планом скоростей"
MENU_TURN_BOTH = "Проворачивание механизма с обоими планами"
MENU_VECT = "\u004d\u0065тод векторных контуров"  # Latin M, e
MENU_PRECOORD = "\u004d\u0065тод преобразования координат"  # Latin M, e
MENU_TRANSFER = "Передаточные функции, передаточное отношение"
