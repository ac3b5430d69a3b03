# The calculator's own benchmarks; included from this folder's CMakeLists.txt.
if(TARGET orvantis_calc_window)
  find_package(Qt6 6.4 REQUIRED COMPONENTS Test)
  add_executable(orvantis_equals_bench startup_equals_bench.cpp)
  target_link_libraries(orvantis_equals_bench PRIVATE orvantis_calc_window Qt6::Test benchmark::benchmark)
  orvantis_warnings(orvantis_equals_bench)
endif()
