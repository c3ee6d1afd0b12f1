# A short run of the profile reader's fuzz target (built separately with clang and libFuzzer).
find_program(TT_CLANGXX clang++)
if(TT_CLANGXX)
  add_test(NAME fuzz_user_stream
           COMMAND ${CMAKE_SOURCE_DIR}/fuzz/run_fuzz.sh ${CMAKE_BINARY_DIR}/fuzz 20)
  set_tests_properties(fuzz_user_stream PROPERTIES TIMEOUT 240 ENVIRONMENT "CLANGXX=${TT_CLANGXX}")
endif()
