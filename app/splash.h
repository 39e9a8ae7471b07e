#pragma once

#include "app/program_location.h"

#include <QString>

#include <memory>

class QSplashScreen;

// The splash screen, not yet shown: drawn over "splash.png" from data_dir when that file
// holds a picture, otherwise drawn from scratch. Returns nothing if building it failed, after
// telling standard output "Splash error: <description>".
std::unique_ptr<QSplashScreen> create_splash(const QString& data_dir = program_data_dir());
