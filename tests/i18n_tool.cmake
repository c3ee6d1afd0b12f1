# The translator's tool on the shipped translation file: no finding, and a Polish lookup.
add_test(NAME I18nTool.ShippedFileHasNoFinding
  COMMAND $<TARGET_FILE:timestables> i18n check assets/translations.csv
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(I18nTool.ShippedFileHasNoFinding PROPERTIES
  PASS_REGULAR_EXPRESSION "languages \\(31\\): EN ES DE PL IT PT RU CZ FR NL TR VI JA HI ZH AR CA HR DK FI EL HU ID KO MS NO RO SK SV TH UK\nentries: [0-9]+\nno findings\n$")
add_test(NAME I18nTool.GetPrintsThePolishRangeError
  COMMAND $<TARGET_FILE:timestables> i18n get assets/translations.csv PL ^rangeError
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(I18nTool.GetPrintsThePolishRangeError PROPERTIES
  PASS_REGULAR_EXPRESSION "^Te liczby do siebie nie pasują\\. Sprawdź je jeszcze raz!\n$")
