# Gives a folder the shape of Quillmoth's macOS application bundle:
#   <QUILLMOTH_BUNDLE_DIR>/Contents/MacOS/<executable>
#   <QUILLMOTH_BUNDLE_DIR>/Contents/Info.plist
#   <QUILLMOTH_BUNDLE_DIR>/Contents/Frameworks/ffmpeg      (when QUILLMOTH_BUNDLED_FFMPEG is set)
#   <QUILLMOTH_BUNDLE_DIR>/Contents/Resources/splash.png   (when QUILLMOTH_SPLASH_IMAGE is set)
#   <QUILLMOTH_BUNDLE_DIR>/Contents/Resources/translations/qtbase_<language>.qm
#       (Qt's own texts, from QUILLMOTH_QT_TRANSLATIONS_DIR, for each of QUILLMOTH_LANGUAGES,
#       a comma-separated list, that Qt has)
# Run with cmake -P. On macOS MACOSX_BUNDLE has already made the executable and Info.plist, so
# QUILLMOTH_EXECUTABLE and QUILLMOTH_INFO_PLIST stay unset there and only the extras are added;
# elsewhere the whole shape is assembled, which lets the packaged start-up be run on Linux.
cmake_minimum_required(VERSION 3.16)

if(NOT QUILLMOTH_BUNDLE_DIR)
    message(FATAL_ERROR "QUILLMOTH_BUNDLE_DIR is not set")
endif()
set(contents "${QUILLMOTH_BUNDLE_DIR}/Contents")

# Copies keeping the source's permissions: the bundled ffmpeg must stay executable, since the
# program passes over a candidate it may not run.
function(copy_as source destination)
    if(NOT EXISTS "${source}" OR IS_DIRECTORY "${source}")
        message(FATAL_ERROR "Not a file: ${source}")
    endif()
    get_filename_component(folder "${destination}" DIRECTORY)
    get_filename_component(name "${destination}" NAME)
    # A symbolic link (Homebrew's ffmpeg is one) is followed so the bundle holds the program.
    get_filename_component(real "${source}" REALPATH)
    file(MAKE_DIRECTORY "${folder}")
    file(REMOVE "${destination}")
    file(COPY "${real}" DESTINATION "${folder}" USE_SOURCE_PERMISSIONS)
    get_filename_component(copied_name "${real}" NAME)
    if(NOT copied_name STREQUAL name)
        file(RENAME "${folder}/${copied_name}" "${destination}")
    endif()
endfunction()

if(QUILLMOTH_EXECUTABLE)
    if(NOT QUILLMOTH_EXECUTABLE_NAME)
        get_filename_component(QUILLMOTH_EXECUTABLE_NAME "${QUILLMOTH_EXECUTABLE}" NAME)
    endif()
    copy_as("${QUILLMOTH_EXECUTABLE}" "${contents}/MacOS/${QUILLMOTH_EXECUTABLE_NAME}")
endif()
if(QUILLMOTH_INFO_PLIST)
    copy_as("${QUILLMOTH_INFO_PLIST}" "${contents}/Info.plist")
endif()

# An option cleared since the last run must not leave its file behind in the bundle.
if(QUILLMOTH_BUNDLED_FFMPEG)
    copy_as("${QUILLMOTH_BUNDLED_FFMPEG}" "${contents}/Frameworks/ffmpeg")
else()
    file(REMOVE "${contents}/Frameworks/ffmpeg")
endif()
if(QUILLMOTH_SPLASH_IMAGE)
    copy_as("${QUILLMOTH_SPLASH_IMAGE}" "${contents}/Resources/splash.png")
else()
    file(REMOVE "${contents}/Resources/splash.png")
endif()

# Qt's dialogs and standard buttons in the program's languages: a bundle brings no Qt of the
# system to take them from.
if(QUILLMOTH_QT_TRANSLATIONS_DIR AND QUILLMOTH_LANGUAGES)
    string(REPLACE "," ";" languages "${QUILLMOTH_LANGUAGES}")
    foreach(language IN LISTS languages)
        set(catalog "${QUILLMOTH_QT_TRANSLATIONS_DIR}/qtbase_${language}.qm")
        if(EXISTS "${catalog}")
            copy_as("${catalog}" "${contents}/Resources/translations/qtbase_${language}.qm")
        endif()
    endforeach()
endif()
