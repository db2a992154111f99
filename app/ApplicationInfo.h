// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The application title: names the window, the help file and the settings.
inline constexpr char ApplicationTitle[] = "Tandrel";
// Where players find more collections and how to make their own.
inline constexpr char DownloadAddress[] = "https://tandrel.github.io/collections/";
