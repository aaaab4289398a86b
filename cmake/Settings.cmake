# Build settings: identifiers of outside services and the Java package path.
# They are compiled in (see zidoda/BuildSettings.h.in) and may be overridden
# on the cmake command line.
set(POGWUMP_JAVA_PACKAGE "com/pogwump/game" CACHE STRING "Java package path of the host application (slashes)")
set(POGWUMP_ANALYTICS_KEY "PGW7Q2M4X9K1R5T8V3N6" CACHE STRING "Analytics application key")
set(POGWUMP_CLOUD_APP_KEY "" CACHE STRING "Cloud file service application key")
set(POGWUMP_CLOUD_ENDPOINT "https://api.cloud.example.invalid" CACHE STRING "Cloud file service endpoint")
set(POGWUMP_FACEBOOK_APP_ID "" CACHE STRING "Facebook application id")
set(POGWUMP_SUPPORT_EMAIL "support@pogwump.invalid" CACHE STRING "Support e-mail address")
set(POGWUMP_WEB_URL "https://pogwump.invalid" CACHE STRING "Maker's web address")
# The decimal build number the desktop reports as its build text (the update
# check reads it as a number); empty: the commit count, taken at every build.
set(POGWUMP_BUILD_NUMBER "" CACHE STRING "Decimal build number of the desktop build (empty: commit count)")
# The application's package identifier follows from the package path.
string(REPLACE "/" "." POGWUMP_PACKAGE_ID "${POGWUMP_JAVA_PACKAGE}")
# Temporary files of the Android build live in the application's private cache
# directory; a host that installs platform services names its own.
set(POGWUMP_CACHE_PATH "/data/data/${POGWUMP_PACKAGE_ID}/cache/" CACHE STRING "Cache directory of the Android build (ends with /)")
# The maker's pages: the store-redirect page (ads, More Games, the Facebook feed's
# redirect), this game's product page and share image, and its store page (rate prompt).
set(POGWUMP_STORE_REDIRECT_URL "https://pogwump.invalid/" CACHE STRING "Maker's store-redirect page (ends with /)")
set(POGWUMP_PRODUCT_URL "https://pogwump.invalid/pogwump" CACHE STRING "Product page of the game")
set(POGWUMP_SHARE_IMAGE_URL "https://pogwump.invalid/share.png" CACHE STRING "Image of the share dialogs")
set(POGWUMP_STORE_PAGE_URL "market://details?id=${POGWUMP_PACKAGE_ID}" CACHE STRING "Store page of the game")
# The desktop's and the browser's store page, an https page (they cannot open
# market: addresses): rate, update and the share texts' link go there instead.
set(POGWUMP_WEB_STORE_PAGE_URL "${POGWUMP_PRODUCT_URL}" CACHE STRING "Store page of the game on the desktop and in the browser (https)")
# Interstitial ads: Millennial's placement id (six digits) and Flurry's ad space name.
set(POGWUMP_MILLENNIAL_AP_ID "204817" CACHE STRING "Millennial interstitial placement id")
set(POGWUMP_FLURRY_AD_SPACE "PW_INTERSTITIAL" CACHE STRING "Flurry interstitial ad space name")
# Game-network ids of the nine achievements (eAchievements 0-8), ';'-separated in
# that order; an empty entry means the achievement has no id.
set(POGWUMP_ACHIEVEMENT_IDS
    "${POGWUMP_PACKAGE_ID}.achievement_1;${POGWUMP_PACKAGE_ID}.achievement_2;${POGWUMP_PACKAGE_ID}.achievement_3;${POGWUMP_PACKAGE_ID}.achievement_4;${POGWUMP_PACKAGE_ID}.achievement_5;${POGWUMP_PACKAGE_ID}.achievement_6;${POGWUMP_PACKAGE_ID}.achievement_7;${POGWUMP_PACKAGE_ID}.achievement_8;${POGWUMP_PACKAGE_ID}.achievement_9"
    CACHE STRING "Game-network ids of the nine achievements (';'-separated, empty: no id)")
list(LENGTH POGWUMP_ACHIEVEMENT_IDS _achievement_count)
if(NOT _achievement_count EQUAL 9)
  message(FATAL_ERROR "POGWUMP_ACHIEVEMENT_IDS needs 9 entries, has ${_achievement_count}")
endif()
set(POGWUMP_ACHIEVEMENT_ID_LIST "")
foreach(_id IN LISTS POGWUMP_ACHIEVEMENT_IDS)
  if(_id STREQUAL "")
    string(APPEND POGWUMP_ACHIEVEMENT_ID_LIST "nullptr, ")
  else()
    string(APPEND POGWUMP_ACHIEVEMENT_ID_LIST "\"${_id}\", ")
  endif()
endforeach()
