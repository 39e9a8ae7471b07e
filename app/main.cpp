/*
 * Runs the encoder window in a plain Qt event loop.
 */
#include "encoder_window.h"

#include <QApplication>

// placeholder until start-up lands
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    EncoderWindow window;
    window.show();
    return app.exec();
}
