# End-to-end tests of the input line, the popups' clicks and the dialogs' keys.
foreach(scenario popup_click_goes_on enter_on_a_check_box_plots fault_in_view fault_in_view_scaled paste_shows_what_it_computes
    long_paste_is_refused)
  add_test(NAME e2e_input_${scenario}
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/input_e2e.sh ${scenario} $<TARGET_FILE:orvantis> $<TARGET_FILE:e2e_close_window>)
  set_tests_properties(e2e_input_${scenario} PROPERTIES
    SKIP_RETURN_CODE 77 TIMEOUT 90 RESOURCE_LOCK xvfb LABELS e2e
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/lsan.supp:print_suppressions=0")
endforeach()
