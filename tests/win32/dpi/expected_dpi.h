#pragma once
// The DPI this run's Wine prefix was set to (--dpi=N).
namespace pelvar::testing {
extern int g_expectedDpi;
}
