#pragma once
// The placeholder logo that a new package offers in resources/images/: the SVG picture
// resources/preview-logo.svg of the tree (500 x 500) as standard base64 text in lines of
// 72 characters, each ended by a line feed.
extern const char MORVIK_PREVIEW_IMAGE_BASE64[];
