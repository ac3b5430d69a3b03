# End-to-end tests of window placement under a window manager; included by
# this folder's CMakeLists.txt.
foreach(scenario plot_reopen plot_restart restart_pgm0 restart_pgm1 plot_owned keyboard_move keyboard_move_cancel
                 sigterm_with_plot sigint)
  add_test(NAME e2e_window_${scenario}
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/window_e2e.sh ${scenario} $<TARGET_FILE:orvantis> $<TARGET_FILE:e2e_close_window>)
  set_tests_properties(e2e_window_${scenario} PROPERTIES
    SKIP_RETURN_CODE 77 TIMEOUT 180 RESOURCE_LOCK xvfb LABELS e2e
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/lsan.supp:print_suppressions=0")
endforeach()

# The profile: locks that cannot be had, the user's comments, placements
# larger than the screen.
foreach(scenario lock_folder lock_other_host comments_round_trip plot_huge plot_huge_small_screen plot_huge_scale_2
                 plot_huge_far_away plot_wider_than_the_screen)
  add_test(NAME e2e_profile_${scenario}
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/profile_e2e.sh ${scenario} $<TARGET_FILE:orvantis> $<TARGET_FILE:e2e_close_window>)
  set_tests_properties(e2e_profile_${scenario} PROPERTIES
    SKIP_RETURN_CODE 77 TIMEOUT 180 RESOURCE_LOCK xvfb LABELS e2e
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/lsan.supp:print_suppressions=0")
endforeach()
