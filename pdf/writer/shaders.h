#pragma once
// The shadings of the gradients vector images hand over: for each record its colour and
// opacity functions, its shading and pattern, and for gradients with transparency a
// luminosity soft mask and the graphics state that applies it.
class TGradients;
class TLog;
class TObjects;

// Adds the objects of every record present at the start (records it appends itself are
// not visited) to the table and leaves the shading and pattern numbers in each record.
// pageWidth and pageHeight size the soft masks' viewing boxes; records that cannot be
// written are left out with a warning to the log.
void g_setupShaders(TObjects& objects, TGradients& gradients, float pageWidth, float pageHeight, TLog* log);
