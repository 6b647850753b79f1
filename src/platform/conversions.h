// Number and text conversions of the class library, with its decimal separator.
#pragma once

#include "platform/vcl_types.h"

// The decimal separator, taken from the system locale at start and settable by tests.
extern char DecimalSeparator;
void InitDecimalSeparatorFromLocale();

String IntToStr(int value);
// Optional sign and decimal digits, or hexadecimal with $ or 0x; blanks around are ignored;
// anything else raises EConvertError.
int StrToInt(const String& text);
// General format with 15 significant digits, as the class library writes it.
String FloatToStr(double value);
// Blanks around ignored; optional sign, digits with at most one DecimalSeparator, optional
// exponent; anything else raises EConvertError.
double StrToFloat(const String& text);
