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
