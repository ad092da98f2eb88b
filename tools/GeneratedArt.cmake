# Paints the artwork and writes the gear-panel layouts into the build tree at build time;
# nothing here is committed. The outputs rebuild when the manifest, panels.json or a
# generator's sources change. With TONEWELL_PAINT_ART off (the sanitizer build), nothing is
# painted and TONEWELL_GENERATED_RESOURCES points the interface at another build's output.
set(TONEWELL_ART_JOBS 8 CACHE STRING "Threads the art painter uses")

if(TONEWELL_PAINT_ART)
  set(generated ${PROJECT_BINARY_DIR}/resources)
  set(panels ${PROJECT_SOURCE_DIR}/resources/layouts/panels.json)
  set(manifest ${PROJECT_SOURCE_DIR}/resources/art/manifest.json)
  add_custom_command(OUTPUT ${generated}/layouts.stamp ${generated}/panels-art.json
    # From an empty folder: a layout no generator writes any more does not linger.
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${generated}/layouts
    COMMAND layoutgen ${panels} ${generated}/layouts ${generated}/panels-art.json
    COMMAND ${CMAKE_COMMAND} -E touch ${generated}/layouts.stamp
    DEPENDS layoutgen ${panels}
    COMMENT "Writing the gear-panel layouts" VERBATIM)
  add_custom_command(OUTPUT ${generated}/images.stamp
    COMMAND artgen --jobs ${TONEWELL_ART_JOBS} ${generated}/images ${manifest} ${generated}/panels-art.json
    COMMAND ${CMAKE_COMMAND} -E touch ${generated}/images.stamp
    DEPENDS artgen ${manifest} ${generated}/layouts.stamp ${generated}/panels-art.json
    COMMENT "Painting the artwork" VERBATIM)
  # The stamp that tells stale frame files apart: a hash of the inputs and the generators.
  file(GLOB art_tool_sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/artkit/*.[ch]* ${CMAKE_CURRENT_SOURCE_DIR}/layoutgen/*.[ch]* ${CMAKE_CURRENT_SOURCE_DIR}/artgen/*.[ch]*)
  add_custom_command(OUTPUT ${generated}/art-version
    COMMAND ${CMAKE_COMMAND} -DOUT=${generated}/art-version "-DINPUTS=${manifest};${panels};${art_tool_sources}"
      -P ${CMAKE_CURRENT_SOURCE_DIR}/ArtVersion.cmake
    DEPENDS ${manifest} ${panels} ${art_tool_sources} ${CMAKE_CURRENT_SOURCE_DIR}/ArtVersion.cmake
    COMMENT "Stamping the art version" VERBATIM)
  set(webimport ${PROJECT_SOURCE_DIR}/resources/webimport)
  add_custom_command(OUTPUT ${generated}/webimport.stamp
    COMMAND webassets ${generated}/webimport ${webimport}
    COMMAND ${CMAKE_COMMAND} -E touch ${generated}/webimport.stamp
    DEPENDS webassets ${webimport}/indexHead.html ${webimport}/indexBottom.html
    COMMENT "Painting the upload page's pictures" VERBATIM)
  add_custom_target(tonewell_generated_art ALL
    DEPENDS ${generated}/layouts.stamp ${generated}/images.stamp ${generated}/art-version ${generated}/webimport.stamp)
endif()
