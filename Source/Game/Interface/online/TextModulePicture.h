#pragma once
// A still picture of the text library's module (the few panels that live
// beside their texts), owned by the screen that makes it.
class Animate;

Animate* NewTextModulePicture(int bitmapId, int x, int y, int sortOrder);
