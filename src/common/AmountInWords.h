#pragma once

#include "platform/Money.h"

#include <QString>

// A rupee amount in English words with the Indian grouping (Hundred, Thousand, Lakh, Crore):
// "Rupees Twelve Thousand Three Hundred Fourty Five Only". The amount is rounded to paise
// (half away from zero) first.
QString AmountInWordsText(Money amount);
