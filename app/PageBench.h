#pragma once
// The redraw benchmark run inside the page (?bench): the same figure and redraw as `make bench`
// measures natively, timed by the page's clock; prints the medians on the page.

namespace trimensa {

int RunPageBench();

}  // namespace trimensa
