"""Writes the SVG sources of the structural lessons' pictures and of the mechanism chooser into
data/pages/: the two pages of the structural analysis topic, the analysis animation's picture,
the two pictures of the synthesis lesson and the chooser.

The linkages themselves are drawn by mekvin-render with the program's own glyphs
(tools/render_pages/figures_structural.cpp, figures_chooser.cpp) at the points given here;
these pages hold the text, the letters and the numbers of the links.

    python3 data/tools/structural_pictures/make_pages.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from structural_page import NAVY, Page  # noqa: E402

PAGES = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                      "pages"))
# MEKVIN_PAGES_OUT: another folder to write into (the check against the committed pages)
PAGES = os.environ.get("MEKVIN_PAGES_OUT") or PAGES
SRC = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))

BODY, PITCH, FIRST = 17, 24, 74
LABEL = 14  # point letters and link numbers, italic / upright Liberation Serif


def label(page, x, y, text, italic=True, colour="#000000", size=LABEL):
    """A letter or number with its baseline's left end at (x, y)."""
    page.text(x, y, ("[%s]" % text) if italic else text, size=size, colour=colour)


# ---- The six-link linkage of the analysis (its points as figures_structural.cpp draws them) --

def linkage_labels(page, dx=0, dy=0, numbers=True):
    """Letters of the joints and numbers of the links. The letters A, B, C and the numbers 2, 3
    lie inside the rectangles that the analysis animation moves (at dx = dy = 0)."""
    def at(x, y, text, italic=True, size=LABEL):
        label(page, x + dx, y + dy, text, italic, size=size)

    at(186, 80, "A")     # block 1: (185, 70)–(195, 82)
    at(54, 167, "B")     # block 2: (53, 157)–(63, 169)
    at(84, 20, "C", size=13)  # block 3: (84, 10)–(93, 22), nine pixels wide
    at(3, 156, "D")
    at(131, 60, "O")
    at(42, 312, "E")
    if numbers:
        at(68, 95, "3", False)   # block 5: (66, 84)–(78, 97)
        at(97, 149, "2", False)  # block 6: (94, 137)–(108, 151)
        at(155, 86, "1", False)
        at(52, 222, "4", False)
        at(92, 300, "5", False)


def str_analys():
    p = Page("StrAnalys", 959, 476, margin_right=939)
    p.title("Структурный анализ механизмов")
    y = p.lines(20, FIRST, PITCH, [
        "**Структурный анализ** — исследование строения механизма: определяют число звеньев и "
        "кинематических пар,",
        "степень подвижности, входные звенья, структурные группы (группы Ассура), из которых "
        "образован механизм,",
        "и класс механизма. По результатам анализа выбирают порядок и методы кинематического "
        "расчёта.",
    ])
    y += 12
    x = p.text(20, y, "**Степень подвижности** плоского механизма (формула Чебышева):")
    p.text(x + 24, y, "[W] = 3[n] − 2[p]_5 − [p]_4,")
    y = p.lines(20, y + PITCH, PITCH, [
        "где [n] — число подвижных звеньев, [p]_5 — число низших кинематических пар "
        "(V класса: вращательных",
        "и поступательных), [p]_4 — число высших пар (IV класса). [W] равно числу входных "
        "звеньев.",
    ])
    y += 12
    y = p.lines(20, y, PITCH, [
        "**Принцип Ассура.** Механизм без избыточных связей и лишних подвижностей образуется "
        "последовательным",
        "присоединением к входным механизмам (входное звено со стойкой) структурных групп — "
        "кинематических цепей,",
        "степень подвижности которых относительно звеньев, к которым их присоединяют, равна "
        "нулю: [W]_{гр} = 3[n] − 2[p]_5 = 0.",
        "Отсюда [p]_5 = 3[n]/2: [n] = 2, [p]_5 = 3 — группа II класса (диада); "
        "[n] = 4, [p]_5 = 6 — группы III и IV класса.",
    ])
    y += 12
    p.lines(20, y, PITCH, [
        "**Класс группы** (по Артоболевскому) определяется наиболее сложным замкнутым контуром "
        "её внутренних пар: II класс —",
        "диада, III — группа, базисное звено которой входит в три внутренние пары, IV — группа с "
        "подвижным",
        "четырёхсторонним контуром. **Порядок** группы — число её внешних (поводковых) пар. "
        "Диады бывают пяти видов:",
        "ВВВ, ВВП, ВПВ, ПВП, ВПП (В — вращательная пара, П — поступательная). **Класс "
        "механизма** — наивысший",
        "класс входящих в него структурных групп; входной механизм считают механизмом I класса.",
    ])
    p.page_number(1, 2)
    return p


def str_analys_second():
    p = Page("StrAnalys_", 959, 476, margin_right=939)
    p.title("Порядок структурного анализа")
    steps = [
        "1. Вычерчиваем структурную схему, нумеруем звенья (стойка — 0), обозначаем",
        "    кинематические пары и определяем их класс.",
        "2. Находим степень подвижности [W] = 3[n] − 2[p]_5 − [p]_4; исключаем пассивные",
        "    связи и лишние степени свободы, высшие пары заменяем низшими.",
        "3. Выбираем входные звенья — их число равно [W]; входное звено со стойкой",
        "    образует входной механизм I класса.",
        "4. Отделяем структурные группы, начиная с наиболее удалённой от входного",
        "    звена: сначала пробуем группу II класса, затем III и т. д. После каждого",
        "    отделения оставшаяся цепь должна быть механизмом с тем же [W]; деление",
        "    закончено, когда остались только входные механизмы.",
        "5. Записываем формулу строения механизма.",
        "6. Класс механизма — наивысший класс отделённых групп.",
    ]
    y = p.lines(20, FIRST, PITCH, steps, max_x=680)
    p.lines(20, y + 12, PITCH, [
        "**Пример** (схема справа): [n] = 5, [p]_5 = 7, [p]_4 = 0, [W] = 3·5 − 2·7 − 0 = 1.",
        "Группы: (4, 5) — шатун и ползун, вид ВВП; (2, 3) — вид ВВВ.",
        "Формула строения: I(0, 1) → II(2, 3) → II(4, 5); механизм II класса.",
    ], max_x=680)
    linkage_labels(p, 700, 70)
    p.text(812, 442, "0 — стойка", size=15, anchor="middle")
    p.page_number(2, 2)
    return p


def str_ann():
    # Wider than the main window: the sentence the lesson writes at (386, 220) in Times New
    # Roman 14 reaches x = 1000.
    p = Page("StrAnn", 1010, 476, margin_right=939)
    linkage_labels(p)
    x0 = 386
    p.title("Структурный анализ механизма", x=x0)
    # Steps 1 to 5 at the pitch of the line the lesson adds below them: its cell starts at
    # y = 220, so its baseline lies at 237.
    p.lines(x0, 69, PITCH, [
        "1. Нумеруем звенья: 0 — стойка, 1 — кривошип,",
        "    2 и 4 — шатуны, 3 — коромысло, 5 — ползун.",
        "2. Пары [O], [A], [B], [C], [D], [E] — вращательные, ползун 5",
        "    со стойкой — поступательная: [p]_5 = 7, [p]_4 = 0.",
        "3. [W] = 3[n] − 2[p]_5 − [p]_4 = 3·5 − 2·7 − 0 = 1.",
        "4. Входной механизм (0, 1): кривошип со стойкой.",
        "5. Группы отделяем, здесь — начиная с ближней к кривошипу.",
    ], size=19)
    y = 285
    p.text(x0, y, "**Результат деления**", size=BODY)
    p.lines(x0, y + PITCH, PITCH, [
        "группа (2, 3): шатун 2 и коромысло 3 — II класс, вид ВВВ;",
        "группа (4, 5): шатун 4 и ползун 5 — II класс, вид ВВП;",
        "входной механизм (0, 1) — I класс. Формула строения:",
        "I(0, 1) → II(2, 3) → II(4, 5); механизм II класса.",
        "Группа (2, 3) отделена первой: звено 3 заменяет серая опора",
        "в [D], и звенья 4, 5 остаются группой ([W] = 0); деление то же,",
        "что с дальнего конца цепи, как в общем порядке анализа.",
    ], size=BODY)
    return p


def str_synt():
    p = Page("StrSynt", 959, 476, margin_right=939)
    p.title("Структурный синтез механизмов")
    y = p.lines(20, FIRST, PITCH, [
        "**Структурный синтез** — построение структурной схемы механизма по принципу Ассура: "
        "к входному механизму",
        "(входное звено со стойкой) одну за другой присоединяют структурные группы. Группа "
        "имеет [W]_{гр} = 3[n] − 2[p]_5 = 0,",
        "поэтому её присоединение не изменяет степени подвижности: [W] механизма остаётся "
        "равным числу входных звеньев.",
    ])
    y += 12
    p.text(20, y, "**Правила присоединения**")
    y = p.lines(20, y + PITCH, PITCH, [
        "1. Внешние (поводковые) пары группы присоединяют к звеньям уже построенного механизма "
        "и к стойке.",
        "2. Все внешние пары группы к одному звену присоединять нельзя: группа образует с ним "
        "жёсткую ферму.",
        "3. Новую группу можно присоединять к звеньям ранее присоединённых групп, а не только "
        "к входному звену.",
        "4. Класс полученного механизма — наивысший класс присоединённых групп.",
    ])
    y += 12
    y = p.lines(20, y, PITCH, [
        "**Пример** (следующая страница). К входному механизму I(0, 1) — кривошипу 1 со стойкой "
        "0 — присоединяем",
        "трёхшарнирную группу II(2, 3) вида ВВВ: шатун 2 — к точке [A] кривошипа, коромысло 3 — "
        "к стойке в точке [C].",
        "Затем к точке [D] коромысла 3 и к стойке присоединяем группу шатун — ползун II(4, 5) "
        "вида ВВП.",
        "Получаем шестизвенный механизм: [n] = 5, [p]_5 = 7, [p]_4 = 0, [W] = 3·5 − 2·7 − 0 = 1;"
        " механизм II класса.",
    ])
    y += 12
    p.lines(20, y, PITCH, [
        "Шаги примера: «Следующий» и «Продолжение» — дальше, «Предыдущий» — шаг назад, "
        "«Стоп» — в главное меню.",
    ], colour="#404040")
    p.page_number(1, 2)
    return p


def str_synt_working():
    # 1040 pixels wide: the guide's hatching that step B copies lies at x = 1031..1035, beyond
    # the main window's 959 pixels.
    p = Page("StrSynt1", 1040, 476, margin_right=939)
    x0, x1 = 299, 318
    p.title("Структурный синтез: пример", x=x0)
    # The lesson writes its step 3 in navy Times New Roman 14 at (299, 164) and (318, 184).
    p.text(x0, 81, "1. Входной механизм I(0, 1): кривошип 1 со стойкой 0,", size=19,
           colour=NAVY)
    p.text(x1, 101, "степень подвижности [W] = 1.", size=19, colour=NAVY)
    p.text(x0, 121, "2. К точке [A] кривошипа и к стойке присоединяем трёхшарнирную", size=19,
           colour=NAVY)
    p.text(x1, 141, "структурную группу (СГ) II(2, 3): шатун 2, коромысло 3.", size=19,
           colour=NAVY)
    p.lines(x0, 262, PITCH, [
        "Группа имеет [W]_{гр} = 3·2 − 2·3 = 0, группа шатун — ползун тоже:",
        "3·2 − 2·3 = 0 (пары [D], [E] и поступательная пара ползуна).",
        "Поэтому степень подвижности не меняется:",
        "[W] = 3[n] − 2[p]_5 − [p]_4 = 3·5 − 2·7 − 0 = 1.",
        "Формула строения: I(0, 1) → II(2, 3) → II(4, 5); механизм II класса.",
    ])
    # The input mechanism: crank 1 about O, its joint A at (229, 85) where the group goes.
    label(p, 235, 76, "A")
    label(p, 278, 121, "O")
    label(p, 252, 92, "1", italic=False)
    # Designations that step A clears when the group is attached.
    label(p, 184, 117, "I(0, 1)", italic=False, size=13)   # cleared: (180, 106)–(230, 120)
    label(p, 84, 335, "II(2, 3)", italic=False, size=13)   # cleared: (78, 325)–(126, 338)
    # The group where it waits, inside the rectangle (9, 158)–(201, 317) that step A clears.
    label(p, 178, 229, "A")
    label(p, 59, 314, "B")
    label(p, 78, 180, "C")
    label(p, 10, 305, "D")
    label(p, 121, 285, "2", italic=False)
    label(p, 67, 243, "3", italic=False)
    p.page_number(2, 2)
    return p


def mech4type():
    p = Page("Mech4type", 590, 330, margin_right=590)
    xs, ys = [4, 188, 423, 585], [4, 161, 325]
    for x in xs:
        p.line(x + 0.5, ys[0], x + 0.5, ys[-1] + 1, "#808080", 1)
    for y in ys:
        p.line(xs[0], y + 0.5, xs[-1] + 1, y + 0.5, "#808080", 1)
    # The names exactly as the program's table of mechanism types has them.
    with open(os.path.join(SRC, "src", "app", "mechanism_selection.cpp"), encoding="utf-8") as f:
        text = f.read()
    start = text.index("MechTypeNames[7] = {")
    table = text[start:text.index("};", start)]
    names = [part.split('"')[1] for part in table.split(",") if '"' in part][1:]
    cells = [(0, 0), (1, 0), (2, 0), (0, 1), (1, 1), (2, 1)]
    for name, (col, row) in zip(names, cells):
        p.text((xs[col] + xs[col + 1]) / 2, ys[row + 1] - 10, name, size=13, family="sans",
               anchor="middle")
    return p


def main():
    for page in (str_analys(), str_analys_second(), str_ann(), str_synt(), str_synt_working(),
                 mech4type()):
        page.write(PAGES)
        print("wrote", page.name + ".svg")


if __name__ == "__main__":
    main()
