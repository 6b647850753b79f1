// Reading and writing the settings record to the file "Mekvin.sta" in the data folder.
#pragma once

// Writes `Settings` to DataDir + "Mekvin.sta". Returns 0 when written, 1 when the file cannot
// be written (always reported); with showMessage > 0 a successful write is confirmed.
int SaveSettingsFile(int showMessage);

// Reads DataDir + "Mekvin.sta" into `Settings`, storing only values greater than zero. Returns
// 0 when both groups of six values were read, 1 when the file cannot be opened, 2 when it is
// damaged. Reports only with showMessages > 0.
int LoadSettingsFile(int showMessages);

// 1 when the file holds other contents than this program last read from it or wrote into it
// (another copy of the program wrote it meanwhile), else 0.
int SettingsFileChangedSinceRead();
