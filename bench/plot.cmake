# Plot sampling against gnuplot (package gnuplot-nox, run when installed),
# and the plot view's repaint and rescaling.
add_executable(orvantis_plot_sampling_bench plot_sampling_bench.cpp)
target_link_libraries(orvantis_plot_sampling_bench PRIVATE orvantis_plot_data benchmark::benchmark)
orvantis_warnings(orvantis_plot_sampling_bench)

if(TARGET orvantis_plot_frame)
  add_executable(orvantis_plot_draw_bench plot_draw_bench.cpp)
  target_link_libraries(orvantis_plot_draw_bench PRIVATE orvantis_plot_frame benchmark::benchmark)
  orvantis_warnings(orvantis_plot_draw_bench)
endif()
