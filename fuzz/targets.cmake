# The libFuzzer targets, one name per line: each is fuzz/<name>_fuzz.cpp with its seed corpus in
# fuzz/corpus/<name>/. Adding a target is its source file, its seeds and one line here; a
# dictionary fuzz/dictionaries/<name>.dict is optional, and seed folders of the game's data are
# named in main_build.cmake.
set(QOR_FUZZ_TARGETS
  pack_reader
  xml_loader
  locman
  video
  gui_form
  engine_config
  game_files
  level_file
  particles
  game_readers
)
# How many inputs each target's ctest run tries, from the fixed seed of run_fuzzer.cmake: about five
# seconds of each on an unloaded machine. A count, not a time, so every run tries the same inputs.
set(QOR_FUZZ_RUNS_pack_reader 10000)
set(QOR_FUZZ_RUNS_xml_loader 10000)
set(QOR_FUZZ_RUNS_locman 5000)
set(QOR_FUZZ_RUNS_video 100000)
set(QOR_FUZZ_RUNS_gui_form 30000)
set(QOR_FUZZ_RUNS_engine_config 100000)
set(QOR_FUZZ_RUNS_game_files 5000)
set(QOR_FUZZ_RUNS_level_file 2000)
set(QOR_FUZZ_RUNS_particles 30000)
set(QOR_FUZZ_RUNS_game_readers 1500)
