# The exporter's suites and the install and package checks.
if(TARGET voxtrel_export_core)
  add_subdirectory(export)
endif()
