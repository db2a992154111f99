// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PictureKinds.h"

const std::vector<TPictureKind>& StillPictureKinds() {
    // Built on the first call and shared by reference after. Several extensions name one format:
    // four name "jpeg", and two each name "tiff" and "heif". NameValueLines drops each dot and
    // escapes the rest to build its picture-line pattern.
    static const std::vector<TPictureKind> Kinds = {
        {QStringLiteral(".jpg"), "jpeg"},  {QStringLiteral(".jpeg"), "jpeg"},
        {QStringLiteral(".jpe"), "jpeg"},  {QStringLiteral(".jfif"), "jpeg"},
        {QStringLiteral(".png"), "png"},   {QStringLiteral(".gif"), "gif"},
        {QStringLiteral(".bmp"), "bmp"},   {QStringLiteral(".webp"), "webp"},
        {QStringLiteral(".tif"), "tiff"},  {QStringLiteral(".tiff"), "tiff"},
        {QStringLiteral(".avif"), "avif"}, {QStringLiteral(".heic"), "heif"},
        {QStringLiteral(".heif"), "heif"}, {QStringLiteral(".jxl"), "jxl"},
    };
    return Kinds;
}

QStringList ClassicPictureExtensions() {
    // A fresh list on each call; all three also stand in StillPictureKinds.
    return {QStringLiteral(".jpg"), QStringLiteral(".bmp"), QStringLiteral(".gif")};
}
