# End-to-end tests of plotting, of exploring and keeping plots, and of a long
# sampling on a starved plot thread giving way to a close and to Print Setup
# at once; included by this folder's CMakeLists.txt. Each entry is
# script:scenario.
# The starved scenarios want a run of some 25 ms: fewer lines where the
# engine runs unoptimized or under sanitizers, where the plot thread's own
# handling of a command also takes longer, so they are given two seconds
# (in tenths) instead of one.
if(CMAKE_BUILD_TYPE STREQUAL "Debug" OR ORVANTIS_SANITIZE)
  set(orvantis_starved_lines 20000)
  set(orvantis_starved_bound 20)
else()
  set(orvantis_starved_lines 80000)
  set(orvantis_starved_bound 10)
endif()
foreach(entry plot:draw_add_close plot:close_with_plot explore:zoom_pan explore:save_reopen explore:broken_file
              explore:history_restart starved:close_plot starved:close_calculator starved:print_setup)
  string(REPLACE ":" ";" fields ${entry})
  list(GET fields 0 script)
  list(GET fields 1 scenario)
  add_test(NAME e2e_${script}_${scenario}
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/${script}_e2e.sh ${scenario} $<TARGET_FILE:orvantis> $<TARGET_FILE:e2e_close_window>)
  set_tests_properties(e2e_${script}_${scenario} PROPERTIES
    SKIP_RETURN_CODE 77 TIMEOUT 120 RESOURCE_LOCK xvfb LABELS e2e
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/lsan.supp:print_suppressions=0;STARVED_LINES=${orvantis_starved_lines};STARVED_BOUND=${orvantis_starved_bound}")
endforeach()

# Printing: the page setup's choice in the PDF, stopping a long print, the
# preview's tool bar, a print that cannot be written.
foreach(scenario setup_landscape setup_a5 setup_letter cancel_print cancel_preview close_during_print
    preview_bar_1 preview_bar_1_5 preview_bar_2 full_disk full_device)
  add_test(NAME e2e_print_${scenario}
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/print_e2e.sh ${scenario} $<TARGET_FILE:orvantis> $<TARGET_FILE:e2e_close_window>)
  set_tests_properties(e2e_print_${scenario} PROPERTIES
    SKIP_RETURN_CODE 77 TIMEOUT 180 RESOURCE_LOCK xvfb LABELS e2e
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/lsan.supp:print_suppressions=0")
endforeach()
