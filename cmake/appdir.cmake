# The application folder the program reads its shipped files from: the speech data under "SR" (the whole
# installed CMU dictionary as main.dict, an initial unit list without units, and the seven files of the
# installed acoustic model), laid out in the build tree. The program defaults its --appdir to it.
set(BOOKCLUB_APPLICATION_FOLDER ${CMAKE_BINARY_DIR}/application)
set(pocketsphinx_model /usr/share/pocketsphinx/model/en-us)
set(acoustic_model_files feat.params mdef means noisedict sendump transition_matrices variances)

set(speech_folder ${BOOKCLUB_APPLICATION_FOLDER}/SR)
set(shipped_unit_list ${CMAKE_BINARY_DIR}/generated/SRList.xml)
file(WRITE ${shipped_unit_list} "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<list/>\n")

set(application_files ${speech_folder}/main.dict ${speech_folder}/app1/SRList.xml)
set(copy_commands
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${pocketsphinx_model}/cmudict-en-us.dict ${speech_folder}/main.dict
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${shipped_unit_list} ${speech_folder}/app1/SRList.xml)
set(model_sources)
foreach(model_file ${acoustic_model_files})
  list(APPEND application_files ${speech_folder}/AMFiles/${model_file})
  list(APPEND model_sources ${pocketsphinx_model}/en-us/${model_file})
  list(APPEND copy_commands COMMAND ${CMAKE_COMMAND} -E copy_if_different
    ${pocketsphinx_model}/en-us/${model_file} ${speech_folder}/AMFiles/${model_file})
endforeach()

add_custom_command(OUTPUT ${application_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${speech_folder}/app1 ${speech_folder}/AMFiles
  ${copy_commands}
  DEPENDS ${pocketsphinx_model}/cmudict-en-us.dict ${shipped_unit_list} ${model_sources}
  COMMENT "Laying out the application folder")
add_custom_target(application_folder ALL DEPENDS ${application_files})
