<g stroke="{{OUTLINE}}" stroke-width="1" stroke-linejoin="round">
<path d="M -2 150 L -2 90 L 0 90 C 20 70 50 80 70 100 C 90 120 100 140 110 150 Z" fill="#6d6d82"/>
<path d="M 200 150 C 210 120 240 100 270 104 C 300 108 320 120 322 130 L 322 150 Z" fill="#7e7e96"/>
<path d="M 120 150 C 126 138 150 134 160 142 C 166 146 168 150 168 150 Z" fill="#8e8ea6"/>
</g>
<g stroke="{{OUTLINE}}" stroke-width="1">
<path d="M 20 100 C {{S*4+14}} 70 {{S*4+26}} 50 {{S*6+20}} 30 C {{S*6+32}} 52 {{S*4+34}} 74 30 100 Z" fill="#23943a"/>
<path d="M 40 96 C {{C*4+34}} 66 {{C*4+46}} 46 {{C*6+42}} 22 C {{C*6+54}} 48 {{C*4+56}} 70 50 96 Z" fill="#4cc75a"/>
<path d="M 230 110 C {{C*4+224}} 84 {{C*4+236}} 66 {{C*6+230}} 44 C {{C*6+242}} 66 {{C*4+244}} 88 240 110 Z" fill="#4cc75a"/>
<path d="M 260 106 C {{S*4+254}} 80 {{S*4+266}} 56 {{S*6+262}} 36 C {{S*6+274}} 58 {{S*4+276}} 84 270 106 Z" fill="#23943a"/>
<path d="M 290 112 C {{S*3+286}} 94 {{S*3+296}} 80 {{S*5+292}} 66 C {{S*5+302}} 82 {{S*3+304}} 96 300 112 Z" fill="#9be58a"/>
</g>
<g fill="#9be58a" stroke="{{OUTLINE}}" stroke-width="0.8">
<ellipse cx="130" cy="146" rx="6" ry="3"/><ellipse cx="142" cy="144" rx="6" ry="3"/><ellipse cx="154" cy="146" rx="6" ry="3"/><ellipse cx="180" cy="148" rx="6" ry="3"/><ellipse cx="192" cy="147" rx="6" ry="3"/>
</g>
