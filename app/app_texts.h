#pragma once

// The start-up's user-visible texts, kept together so they read as the user sees them.

#include "common/product_names.h"
#include "common/translated_text.h"

// Below the splash picture; the line feeds push it to the bottom edge.
inline constexpr char SPLASH_LINE_FEEDS[] = "\n\n\n\n\n\n\n";
inline constexpr TranslatedText SPLASH_MESSAGE{QT_TRANSLATE_NOOP("Quillmoth", "Initializing...")};

inline constexpr TranslatedText FFMPEG_ERROR_TITLE{
    QT_TRANSLATE_NOOP("Quillmoth", "FFmpeg Not Found")};
inline constexpr TranslatedText FFMPEG_ERROR_TEXT{
    QT_TRANSLATE_NOOP("Quillmoth", "FFmpeg is required but was not found.")};
inline constexpr TranslatedText FFMPEG_ERROR_DETAILS{
    QT_TRANSLATE_NOOP("Quillmoth", "Please install FFmpeg:\n"
                                   "\n"
                                   "Option 1: Install via Homebrew\n"
                                   "  brew install ffmpeg\n"
                                   "\n"
                                   "Option 2: Bundle FFmpeg with the app\n"
                                   "  Place ffmpeg in the Frameworks folder")};
