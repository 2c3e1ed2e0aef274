// Where the banner activator puts the banner.
#pragma once

enum class BannerPosition : int { Top = 0, Bottom = 1 };
