#pragma once

class QApplication;

// The program body: settings store and controller, title, the forms (each
// once), the message loop. Returns the exit code.
int RunTandrel(QApplication& Application);

// The application title: names the window and the help file.
extern const char* const ApplicationTitle;
// Where players find more collections and how to make their own.
extern const char* const DownloadAddress;
