#pragma once

// What happens once a batch is done: only after one that ran to its end without a failed file.
enum class WhenDone { Nothing, Quit, Suspend, PowerOff };
