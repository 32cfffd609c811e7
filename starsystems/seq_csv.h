// Sequence files: designed sequences written as CSV (a header line, then one object a line in
// fourteen columns) in the "sequences" folder of the data directory, imported into one star
// system's sequence set through the sequence builder. Nothing in the game imports one.
#pragma once

#include <string>

#include "platform/csv/csv.h"

namespace starsystems {

class o_starS;

// The folder that holds "sequences/"; empty (the default) imports nothing.
void seq_file_set_dir(const std::string& dir);
// True for a name the importer takes: 1 to 64 of A-Z, a-z, 0-9, "_" and "-", so it stays a
// plain file name inside the folder.
bool seq_file_name_ok(const std::string& name);

// Imports "sequences/" + name + ".csv" into system `starS_id`'s set. A refused name or system,
// or a file the loader refuses, is logged and imports nothing; a missing file does nothing.
// The generator sees the new rows from the next change of star system.
void scr_starS_csv_to_seqSet(o_starS& s, int starS_id, const std::string& name);
// Converts a loaded sequence file into the set and empties `grid`. A line with a cell it cannot
// use is left out and logged with `file`, its line and column; the rest imports.
void scr_starS_csv_grid_to_seqSet(o_starS& s, int starS_id, plat::CsvTextGrid&& grid,
                                  const std::string& file = "");

}  // namespace starsystems
