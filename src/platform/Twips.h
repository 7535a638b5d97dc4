#pragma once

// Layout positions and sizes are given in twips: 15 twips to a pixel.
constexpr int Twips(int twips)
{
    return twips / 15;
}
constexpr int ToTwips(int pixels)
{
    return pixels * 15;
}
