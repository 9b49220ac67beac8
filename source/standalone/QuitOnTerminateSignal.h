#pragma once

namespace jittle
{
// Makes SIGTERM ask the running application to quit, as a desktop quit request does, so the program
// saves its settings and exits 0 instead of being killed. Call once on the message thread.
void quitOnTerminateSignal();
} // namespace jittle
