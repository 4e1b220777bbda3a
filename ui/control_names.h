#pragma once
// The tabs of SSTab1, as the window's reactions name them.

namespace pelvar {

enum Tab : int { kTabWhen = 0, kTabWhat = 1, kTabWhere = 2, kTabProgress = 3, kTabAbout = 4 };

}  // namespace pelvar
