#include "encoder_window.h"

EncoderWindow::EncoderWindow() = default;
