// The view after view_zoom changed (keys X and Z, the options window).
#pragma once

// The main view keeps its stored size, the view's extent is worked out
// again, the view is centred on the first selected own person (else the
// first own person), redrawn in full and the play toolbar refreshed.
void apply_zoom_change();
