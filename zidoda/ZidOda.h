#pragma once
// Umbrella header of the framework layer: the globals and free functions of
// ZidOda, and its classes. One include line per header of zidoda/.
