# Files that survive a kill, whole loads, saves that fail aloud, hostile saves.
set(MENDS_STATE_GEN ${PROJECT_SOURCE_DIR}/tools/gen_world.cpp ${PROJECT_SOURCE_DIR}/tools/gen_common.cpp
    ${PROJECT_SOURCE_DIR}/tools/gen_view.cpp ${PROJECT_SOURCE_DIR}/tools/gen_tiles.cpp
    ${PROJECT_SOURCE_DIR}/tools/gen_saved_state.cpp)
ksn_test(mends_files SOURCES files_test.cpp ${MENDS_STATE_GEN})
ksn_test(mends_loads SOURCES loads_test.cpp ${MENDS_STATE_GEN})
# The quit question in the real window, the clock, the gates and the snake,
# the front end, and drawing on the program's own buffers.
file(GLOB MENDS_ALL_GEN ${PROJECT_SOURCE_DIR}/tools/*.cpp)
list(REMOVE_ITEM MENDS_ALL_GEN ${PROJECT_SOURCE_DIR}/tools/ksn_gen_main.cpp)
ksn_test(mends_window ALONE SOURCES quit_window_test.cpp ${MENDS_ALL_GEN})
ksn_test(mends_missions SOURCES clock_gates_test.cpp ${MENDS_ALL_GEN})
ksn_test(mends_front SOURCES front_test.cpp ${MENDS_ALL_GEN})
ksn_test(mends_screens SOURCES surfaces_test.cpp ${MENDS_ALL_GEN})
