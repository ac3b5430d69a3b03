# End-to-end tests of the popup commands, the program area and the window's frame hints.
foreach(scenario radix_hex paste_from_another_client program_area frame_hints about_from_window_menu)
  add_test(NAME e2e_popup_${scenario}
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/popup_e2e.sh ${scenario} $<TARGET_FILE:orvantis> $<TARGET_FILE:e2e_close_window>)
  set_tests_properties(e2e_popup_${scenario} PROPERTIES
    SKIP_RETURN_CODE 77 TIMEOUT 90 RESOURCE_LOCK xvfb LABELS e2e
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/lsan.supp:print_suppressions=0")
endforeach()
