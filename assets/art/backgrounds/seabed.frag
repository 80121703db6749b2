<g stroke="{{OUTLINE}}" stroke-width="1" stroke-linejoin="round">
<path d="M 250 150 C 254 130 276 124 292 132 C 306 138 312 148 312 150 Z" fill="#8e8ea6"/>
<path d="M 14 150 C 16 138 34 134 44 142 C 48 146 50 150 50 150 Z" fill="#7e7e96"/>
</g>
<g fill="#ff8fc8" stroke="{{OUTLINE}}" stroke-width="1"><path d="M 60 150 L 62 130 L 58 120 L 64 128 L 68 116 L 68 130 L 74 124 L 70 150 Z"/></g>
<g fill="#4cc75a" stroke="{{OUTLINE}}" stroke-width="1">
<path d="M 200 150 C {{S*4+194}} 128 {{S*4+206}} 116 {{S*6+200}} 98 C {{S*6+210}} 118 {{S*4+212}} 132 208 150 Z"/>
</g>
