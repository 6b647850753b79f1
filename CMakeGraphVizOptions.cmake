# cmake --graphviz=layers.dot: the program's libraries and executables and how they link, without
# the tests, the benchmarks and the system's libraries (DESIGN.md draws the same layers).
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
set(GRAPHVIZ_IGNORE_TARGETS "_test$;_tests$;^test_;bench;^mekvin_smoke;^mekvin_realwindow;^mekvin_tour;^drawing_samples;^fuzz_;_check$;^endurance")
