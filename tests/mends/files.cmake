# Files that survive a kill, whole loads, saves that fail aloud, hostile saves.
set(MENDS_STATE_GEN ${PROJECT_SOURCE_DIR}/tools/gen_world.cpp ${PROJECT_SOURCE_DIR}/tools/gen_common.cpp
    ${PROJECT_SOURCE_DIR}/tools/gen_view.cpp ${PROJECT_SOURCE_DIR}/tools/gen_tiles.cpp
    ${PROJECT_SOURCE_DIR}/tools/gen_saved_state.cpp)
ksn_test(mends_files SOURCES files_test.cpp ${MENDS_STATE_GEN})
ksn_test(mends_loads SOURCES loads_test.cpp ${MENDS_STATE_GEN})
