#pragma once

namespace jittle
{
// Makes SIGTERM, SIGINT and SIGHUP ask the application to quit, as a desktop quit request does, so
// the program saves its settings and exits 0 instead of being killed. SIGINT and SIGHUP stay
// ignored when the program starts with them ignored (nohup, a shell's background job). Call first
// thing in main: a signal that comes before the application runs its message loop is kept until
// the loop runs, and answered then. SIGINT stays blocked until deliverQuitSignalsToApplication.
void catchQuitSignals();

// Hands the signals caught so far, and every later one, to the application's message loop. Call
// once, on the message thread, once the message manager exists.
void deliverQuitSignalsToApplication();
} // namespace jittle
