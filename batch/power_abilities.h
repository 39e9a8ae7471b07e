#pragma once

// What the computer can do once a batch is done, beside quitting.
enum class PowerAction { Suspend, PowerOff };

// Whether the session may suspend or power off the computer, as the system answers.
struct PowerAbilities
{
    bool suspend = false;
    bool power_off = false;
};
