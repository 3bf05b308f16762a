# Sessions that cannot be squatted, and the session-query port under a flood.
ksn_test(mends_net_sessions SOURCES net_sessions_test.cpp)
target_include_directories(mends_net_sessions PRIVATE ${PROJECT_SOURCE_DIR}/tests/net)
# The session query under a flood of garbage datagrams (run by hand).
ksn_bench(mends_net_flood_bench SOURCES net_flood_bench.cpp)
# Bulk forms of loops the fuzz build would trace step by step.
ksn_test(mends_fast_paths SOURCES fast_paths_test.cpp)
# The fuzz targets' input form: edits to files and streams kept in memory.
ksn_test(mends_fuzz_form SOURCES fuzz_form_test.cpp fuzz_file_forms_test.cpp)
