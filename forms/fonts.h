#pragma once
// Conversions from the declared fonts and colours to Qt's, shared by the forms and controls.

#include <QColor>
#include <QFont>
#include <QString>
#include <string>

#include "forms/graphics.h"

class QWidget;

// The installed family that serves a declared face name ("Bookman Old Style" -> "URW Bookman").
QString FontFamily(const std::string& name);
QFont ToQFont(const TFont& font);
QColor ToQColor(TColor colour);
// Sets the widget's font and its text colour (window, button and edit text roles).
void ApplyFont(QWidget* widget, const TFont& font);
// Sets the colour that the widget's background is painted with.
void ApplyBackground(QWidget* widget, TColor colour);
