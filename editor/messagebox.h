#pragma once
// The editor's message boxes: the core's box seam shown as Qt message boxes.
void g_installMessageBoxes();
