#pragma once
#include "pch_ui.h"
#include <QtTest>
#include <gtest/gtest.h>
