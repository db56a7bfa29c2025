# The ad units the advertising bridge sets up, as build settings in the ad network's form
# "ca-app-pub-<publisher, 16 digits>/<unit, 10 digits>": the banner, the quit banner, the four
# interstitial slots and the two rewarded-video slots in slot order (the slot tables are sized from
# these lists). The defaults are placeholders of the right form; a shipping build sets its own (for
# the quit banner, the network's published test banner unit). They go into one generated header read
# only by the bridge, and no build step prints them.
set(QUIVERLINE_AD_PLACEHOLDER "ca-app-pub-0000000000000000")
set(QUIVERLINE_AD_BANNER_UNIT "${QUIVERLINE_AD_PLACEHOLDER}/0000000001" CACHE STRING "Ad unit of the banner")
set(QUIVERLINE_AD_QUIT_BANNER_UNIT "${QUIVERLINE_AD_PLACEHOLDER}/0000000002" CACHE STRING
  "Ad unit of the quit banner (the ad network's published test banner unit)")
set(QUIVERLINE_AD_INTERSTITIAL_UNITS
  "${QUIVERLINE_AD_PLACEHOLDER}/0000000010;${QUIVERLINE_AD_PLACEHOLDER}/0000000011;${QUIVERLINE_AD_PLACEHOLDER}/0000000012;${QUIVERLINE_AD_PLACEHOLDER}/0000000013"
  CACHE STRING "Ad units of interstitial slots 0 to 3, separated by ;")
set(QUIVERLINE_AD_REWARDED_UNITS
  "${QUIVERLINE_AD_PLACEHOLDER}/0000000020;${QUIVERLINE_AD_PLACEHOLDER}/0000000021"
  CACHE STRING "Ad units of rewarded-video slots 0 and 1, separated by ;")

# A unit that is not of the network's form would only fail on a phone, silently: stop here instead.
string(REPEAT "[0-9]" 16 publisher_digits)
string(REPEAT "[0-9]" 10 unit_digits)
set(ad_unit_form "^ca-app-pub-${publisher_digits}/${unit_digits}$")
function(quiverline_check_ad_units setting expected_count)
  list(LENGTH ${setting} count)
  if(NOT count EQUAL expected_count)
    message(FATAL_ERROR "${setting} holds ${count} ad units; the game uses ${expected_count}")
  endif()
  foreach(unit ${${setting}})
    if(NOT unit MATCHES "${ad_unit_form}")
      message(FATAL_ERROR "${setting}: an ad unit is not of the form ca-app-pub-<16 digits>/<10 digits>")
    endif()
  endforeach()
endfunction()
quiverline_check_ad_units(QUIVERLINE_AD_BANNER_UNIT 1)
quiverline_check_ad_units(QUIVERLINE_AD_QUIT_BANNER_UNIT 1)
quiverline_check_ad_units(QUIVERLINE_AD_INTERSTITIAL_UNITS 4)
quiverline_check_ad_units(QUIVERLINE_AD_REWARDED_UNITS 2)

# C++ initialisers: "a", "b", ...
list(TRANSFORM QUIVERLINE_AD_INTERSTITIAL_UNITS PREPEND "\"" OUTPUT_VARIABLE interstitial_units)
list(TRANSFORM interstitial_units APPEND "\"")
list(JOIN interstitial_units ", " QUIVERLINE_AD_INTERSTITIAL_INITIALISER)
list(TRANSFORM QUIVERLINE_AD_REWARDED_UNITS PREPEND "\"" OUTPUT_VARIABLE rewarded_units)
list(TRANSFORM rewarded_units APPEND "\"")
list(JOIN rewarded_units ", " QUIVERLINE_AD_REWARDED_INITIALISER)
set(QUIVERLINE_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_SOURCE_DIR}/game/services/AdUnits.h.in ${QUIVERLINE_GENERATED_DIR}/game/services/AdUnits.h @ONLY)
target_include_directories(ql_game PRIVATE ${QUIVERLINE_GENERATED_DIR})

