// Opening a web page in the system's browser. Only http and https addresses are opened; the
// desktop hands the address to its opener (xdg-open) as one argument, never through a shell.
// The log names the page's host only, since a query may carry anything.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat {

// True when the address was handed to the opener; a refused one logs a line and gives false.
bool open_url(std::string_view url);

// The opener's argument list for an address: the program, then the address as one element.
std::vector<std::string> url_opener_argv(std::string_view opener, std::string_view url);

// The recording stand-in's opened addresses since the services started.
const std::vector<std::string>& urls_opened();

}  // namespace plat

namespace plat::testing {

// Waits for every opener the desktop stand-in started to exit.
void web_wait_openers();

}  // namespace plat::testing
