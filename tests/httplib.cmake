# Test programs that start HTTP servers on 127.0.0.1 link cpp-httplib (its compile definitions change the
# classes' layout, so they come from its pkg-config file).
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
foreach(t test_net test_promo)
  if(TARGET ${t})
    target_link_libraries(${t} PRIVATE PkgConfig::HTTPLIB)
  endif()
endforeach()
