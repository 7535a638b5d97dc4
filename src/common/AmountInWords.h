#pragma once

#include "platform/Money.h"

#include <QString>

// A rupee amount in English words with the Indian grouping (Hundred, Thousand, Lakh, Crore):
// "Rupees Twelve Thousand Three Hundred Fourty Five Only". The amount is rounded to paise
// (half away from zero) first.
QString AmountInWordsText(Money amount);

// The shared form: reads State().AmountInWordsInput (a number or numeric text), writes
// State().AmountInWordsResult. A text that is not a number is taken as zero.
void AmountInWords();
