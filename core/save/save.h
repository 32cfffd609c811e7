// The main save file: the master's sSave_map written whole to "nothing5.atall" in the data
// directory after every change, and read into the controllers once per program start. A topic's
// writer refreshes only that topic's keys from memory, so a change reaches the file through its
// own writer (or a whole write), never by riding along with another topic's.
#pragma once

#include <limits>
#include <string>

namespace core {

class o_master;

// A saved counter one up, stopping at the largest int instead of wrapping.
inline int count_up(int n) {
    return n < std::numeric_limits<int>::max() ? n + 1 : n;
}

// The folder the file lives in (the program's data directory). Each call starts a new program
// start: the next save_boot_load reads the file again.
void save_set_dir(const std::string& dir);
std::string save_file_path();

// The boot's load, once per program start (later calls do nothing): reads the file into the
// master's map and the controllers with save_load_all, or, when the file is missing or damaged
// (the storage layer keeps a damaged copy aside as ".bad"), writes a new one from the defaults.
// Writers refuse to run before it, so a file not yet read is never overwritten.
void save_boot_load(o_master& m);

// Reads the master's map into the controllers, counts the launch and repairs a map that lacks
// a required key.
void save_load_all(o_master& m);

// Sets every key from its owner's current value and writes the whole map.
void save_save_all();

// Writes the map as it stands: for the screens that set their own keys in it (the agreement
// form, the consent answer), so nobody else's unsaved change rides along.
void save_map_write(const char* who);

// The topic writers, one per kind of change: each sets only its own keys from their owners and
// writes the whole map, whose other keys keep what was last saved or loaded.
void save_score();
void save_drkMtr();
void save_store_item_purchased(int storefront, int item);
void save_store_item_equipped(int storefront);
void save_graphics();
void save_audio();
void save_tutorial_completed();

}  // namespace core
