# The application bundle, laid out as the terminal looks for it: the bundle
# root is the parent of the folder that holds the running terminal.
#   bundle/MacOS/tavrin-trader             the terminal
#   bundle/MacOS/zoz-ozadeve-dezi          the quant engine (the stand-in of peers/quant_engine)
#   bundle/Resources/ziv/manifest.json     its digest and bridge id
# `make run` starts bundle/MacOS/tavrin-trader. The test-only fault peer is
# never copied here.
set(TAVRIN_BUNDLE_DIR "${PROJECT_BINARY_DIR}/bundle")
set(TAVRIN_BUNDLE_MANIFEST "${TAVRIN_BUNDLE_DIR}/Resources/ziv/manifest.json")

set_target_properties(tavrin-trader PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${TAVRIN_BUNDLE_DIR}/MacOS")
set_target_properties(tavrin-quant-engine PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY "${TAVRIN_BUNDLE_DIR}/MacOS"
  OUTPUT_NAME zoz-ozadeve-dezi)

# Naming the engine target in DEPENDS re-writes the manifest whenever the
# engine is linked again.
add_custom_command(
  OUTPUT "${TAVRIN_BUNDLE_MANIFEST}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${TAVRIN_BUNDLE_DIR}/Resources/ziv"
  COMMAND "${CMAKE_COMMAND}" "-DENGINE=$<TARGET_FILE:tavrin-quant-engine>" "-DMANIFEST=${TAVRIN_BUNDLE_MANIFEST}"
          "-DBRIDGE_ID=${TAVRIN_ZIV_BRIDGE_ID}" -P "${PROJECT_SOURCE_DIR}/cmake/write_ziv_manifest.cmake"
  DEPENDS tavrin-quant-engine "${PROJECT_SOURCE_DIR}/cmake/write_ziv_manifest.cmake"
  COMMENT "Writing the engine bundle manifest"
  VERBATIM)
add_custom_target(tavrin-bundle ALL DEPENDS "${TAVRIN_BUNDLE_MANIFEST}")
add_dependencies(tavrin-trader tavrin-bundle)
