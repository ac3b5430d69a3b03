# The plot window on its thread: first frame, resize to frame, the
# calculator's evaluation while the plot thread samples, zoom and pan steps,
# and a plot file opened to its first frame.
if(TARGET orvantis_plot_frame)
  add_executable(orvantis_plot_window_bench plot_window_bench.cpp)
  target_link_libraries(orvantis_plot_window_bench PRIVATE orvantis_plot_frame benchmark::benchmark)
  orvantis_warnings(orvantis_plot_window_bench)
endif()


# Printing a heavy plot to a PDF page, sampled in blocks and one point at a time.
if(TARGET orvantis_plot_frame)
  add_executable(orvantis_plot_print_bench plot_print_bench.cpp)
  target_link_libraries(orvantis_plot_print_bench PRIVATE orvantis_plot_frame benchmark::benchmark)
  orvantis_warnings(orvantis_plot_print_bench)
endif()
