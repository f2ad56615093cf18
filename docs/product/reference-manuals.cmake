# The two reference manuals, Morvik-CSS-Manual and Morvik-Elements: their property and
# element pages are written by manualgen from the style engine's help records and the
# schema, their example documents are formatted and pictured (pdftoppm) before them, and
# the generated parts are put in place in the manual, which is then formatted as the
# other product documents are. An example that stops working fails the build.
find_program(MORVIK_PDFTOPPM pdftoppm REQUIRED)
file(GLOB manualgen_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/generator/*.cpp)
add_executable(manualgen ${manualgen_srcs})
target_link_libraries(manualgen PRIVATE css commons LibXml2::LibXml2)
set_target_properties(manualgen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

set(rm_gen ${pd_work}/generated)
set(rm_ex ${pd_work}/examples)
set(rm_run ${CMAKE_COMMAND} -E env --unset=MORVIK_HOME HOME=${pd_work}/profile USERPROFILE=${pd_work}/profile
    $<TARGET_FILE:morvik>)
set(rm_formatter morvik LibMorvikPdf LibMorvikFnt LibMorvikImg)

add_custom_command(
  OUTPUT ${rm_gen}/css-properties.xml
  COMMAND ${CMAKE_COMMAND} -E make_directory ${rm_gen}
  COMMAND manualgen properties ${rm_gen}/css-properties.xml
  DEPENDS manualgen
  COMMENT "Writing the property pages of the style sheet manual"
  VERBATIM)
add_custom_command(
  OUTPUT ${rm_gen}/xml-elements.xml
  COMMAND ${CMAKE_COMMAND} -E make_directory ${rm_gen}
  COMMAND manualgen elements ${PROJECT_SOURCE_DIR}/resources/morvik.xsd ${pd_src}/element-examples.xml
          ${rm_gen}/xml-elements.xml
  DEPENDS manualgen ${PROJECT_SOURCE_DIR}/resources/morvik.xsd ${pd_src}/element-examples.xml
  COMMENT "Writing the element pages of the elements manual"
  VERBATIM)

# Each example: its listing, its PDF and a picture of its first page.
set(rm_examples_css selectors cascade units headings)
set(rm_examples_elements report drawing)
set(rm_pictures)
foreach(ex ${rm_examples_css} ${rm_examples_elements})
  set(src ${pd_src}/examples/example-${ex}.xml)
  add_custom_command(
    OUTPUT ${rm_gen}/example-${ex}-listing.xml ${rm_gen}/example-${ex}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${rm_gen} ${rm_ex}/resources/images ${rm_ex}/output ${rm_ex}/logs
            ${pd_work}/profile
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${rm_ex}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/resources/morvik.xsd ${rm_ex}/resources
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/resources/preview-logo.svg
            ${rm_ex}/resources/images/logo.svg
    COMMAND ${rm_run} ${rm_ex}/example-${ex}.xml -o ${rm_ex}/output/example-${ex}.pdf
    COMMAND ${MORVIK_PDFTOPPM} -r 60 -f 1 -l 1 -singlefile -png ${rm_ex}/output/example-${ex}.pdf
            ${rm_gen}/example-${ex}
    COMMAND manualgen listing ${src} ${rm_gen}/example-${ex}-listing.xml
    DEPENDS ${src} ${PROJECT_SOURCE_DIR}/resources/morvik.xsd ${PROJECT_SOURCE_DIR}/resources/preview-logo.svg
            manualgen ${rm_formatter}
    COMMENT "Formatting the manuals' example example-${ex}.xml"
    JOB_POOL product_docs_pool
    VERBATIM)
endforeach()

function(rm_manual name fragment examples)
  set(fragments ${rm_gen}/${fragment})
  set(copies)
  foreach(ex ${examples})
    list(APPEND fragments ${rm_gen}/example-${ex}-listing.xml ${rm_gen}/example-${ex}.png)
    list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy_if_different ${rm_gen}/example-${ex}.png
         ${pd_work}/pkg/resources/images/example-${ex}.png)
  endforeach()
  add_custom_command(
    OUTPUT ${pd_out}/${name}.pdf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${pd_work}/pkg/resources/images ${pd_work}/pkg/output
            ${pd_work}/pkg/logs ${pd_work}/profile ${pd_out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${pd_src}/product.css ${pd_src}/reference.css ${pd_work}/pkg
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/resources/morvik.xsd ${pd_work}/pkg/resources
    ${copies}
    COMMAND manualgen splice ${pd_src}/${name}.xml ${rm_gen} ${pd_work}/pkg/${name}.xml
    COMMAND ${rm_run} ${pd_work}/pkg/${name}.xml -o ${pd_out}/${name}.pdf
    DEPENDS ${pd_src}/${name}.xml ${pd_src}/product.css ${pd_src}/reference.css ${PROJECT_SOURCE_DIR}/resources/morvik.xsd
            ${fragments}
            manualgen ${rm_formatter}
    COMMENT "Formatting the product document ${name}.pdf"
    JOB_POOL product_docs_pool
    VERBATIM)
  set(pd_pdfs ${pd_pdfs} ${pd_out}/${name}.pdf PARENT_SCOPE)
endfunction()
rm_manual(Morvik-CSS-Manual css-properties.xml "${rm_examples_css}")
rm_manual(Morvik-Elements xml-elements.xml "${rm_examples_elements}")
