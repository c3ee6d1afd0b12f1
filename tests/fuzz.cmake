# Short runs of the readers' fuzz targets (each built separately with clang and libFuzzer);
# fuzz/run_fuzz.sh runs any of them for longer.
find_program(TT_CLANGXX clang++)
if(TT_CLANGXX)
  set(TT_FUZZ_SECONDS_user_stream 20)
  foreach(target user_stream translation_file settings banner_catalog player_prefs legacy_list profile_json script_steps)
    if(DEFINED TT_FUZZ_SECONDS_${target})
      set(seconds ${TT_FUZZ_SECONDS_${target}})
    else()
      set(seconds 8)
    endif()
    add_test(NAME fuzz_${target}
             COMMAND ${CMAKE_SOURCE_DIR}/fuzz/run_fuzz.sh ${CMAKE_BINARY_DIR}/fuzz ${seconds} ${target})
    set_tests_properties(fuzz_${target} PROPERTIES TIMEOUT 300 ENVIRONMENT "CLANGXX=${TT_CLANGXX}")
  endforeach()
endif()
