#pragma once
// Saves the running scene, drawn off-screen at the window size, as the document-
// directory file fileName: PNG for a ".png" name, JPEG for ".jpg", nothing for any
// other extension. False when nothing was saved.
bool MobSaveScreenshot(const char* fileName);
