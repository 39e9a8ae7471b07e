#pragma once

#include <QMainWindow>

// placeholder until the window lands
class EncoderWindow : public QMainWindow
{
    Q_OBJECT

public:
    EncoderWindow();
};
